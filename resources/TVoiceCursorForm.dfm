object VoiceCursorForm: TVoiceCursorForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'VoiceCursor'
  ClientHeight = 220
  ClientWidth = 192
  Color = clSilver
  Menu = MainMenu1
  Position = poDesktopCenter
  Visible = False
  OnClose = FormClose
  OnShow = FormShow
  object StartCursorBtn: TButton
    Left = 4
    Top = 4
    Width = 56
    Height = 24
    Caption = 'START'
    Font.Color = clBlue
    Font.Style = [fsBold]
    OnClick = StartCursorBtnClick
  end
  object StopCursorBtn: TButton
    Left = 4
    Top = 32
    Width = 56
    Height = 24
    Caption = 'STOP'
    Font.Color = clRed
    Font.Style = [fsBold]
    OnClick = StopCursorBtnClick
  end
  object AbRunLED: TAbLED
    Left = 66
    Top = 6
    Width = 50
    Height = 18
    Caption = 'Run'
    ColorOn = clRed
    ColorOff = clGray
  end
  object UpDnPanel: TPanel
    Left = 66
    Top = 32
    Width = 30
    Height = 22
    Caption = 'U/D'
    Color = clSkyBlue
  end
  object LRPanel: TPanel
    Left = 98
    Top = 32
    Width = 30
    Height = 22
    Caption = 'L/R'
    Color = clSkyBlue
  end
  object AbUpLED: TAbLED
    Left = 154
    Top = 4
    Width = 16
    Height = 16
    Shape = lsArrowUp
    ColorOn = clRed
    ColorOff = clBlue
  end
  object AbLeftLED: TAbLED
    Left = 136
    Top = 22
    Width = 16
    Height = 16
    Shape = lsArrowLeft
    ColorOn = clRed
    ColorOff = clBlue
  end
  object AbClickLED: TAbLED
    Left = 154
    Top = 22
    Width = 16
    Height = 16
    ColorOn = clRed
    ColorOff = clSkyBlue
  end
  object AbRightLED: TAbLED
    Left = 172
    Top = 22
    Width = 16
    Height = 16
    Shape = lsArrowRight
    ColorOn = clRed
    ColorOff = clBlue
  end
  object AbDownLED: TAbLED
    Left = 154
    Top = 40
    Width = 16
    Height = 16
    Shape = lsArrowDown
    ColorOn = clRed
    ColorOff = clBlue
  end
  object SensitivityLabel: TLabel
    Left = 4
    Top = 62
    Width = 60
    Height = 13
    Caption = 'Sensitivity'
  end
  object Voice_Sen_Memo: TMemo
    Left = 4
    Top = 78
    Width = 40
    Height = 22
    Color = clBlack
    Font.Color = clLime
    Lines.Strings = (
      '1')
    ReadOnly = True
  end
  object Voice_Cursor_Sens_UpDown: TUpDown
    Left = 44
    Top = 78
    Width = 16
    Height = 22
    Min = 1
    Max = 25
    Position = 1
    OnClick = Voice_Cursor_Sens_UpDownClick
  end
  object SpeedLabel: TLabel
    Left = 100
    Top = 62
    Width = 40
    Height = 13
    Caption = 'Speed'
  end
  object Voice_Speed_Memo: TMemo
    Left = 100
    Top = 78
    Width = 40
    Height = 22
    Color = clBlack
    Font.Color = clLime
    Lines.Strings = (
      '1')
    ReadOnly = True
  end
  object VoiceCurSpeed_UpDown: TUpDown
    Left = 140
    Top = 78
    Width = 16
    Height = 22
    Min = 1
    Max = 10
    Position = 1
    OnClick = VoiceCurSpeed_UpDownClick
  end
  object DecodeLabel: TLabel
    Left = 4
    Top = 106
    Width = 40
    Height = 13
    Caption = 'Decode'
  end
  object LearnPanel: TPanel
    Left = 4
    Top = 122
    Width = 84
    Height = 22
    Caption = 'None'
    Color = clBlack
    Font.Color = clLime
  end
  object FreezeLabel: TLabel
    Left = 100
    Top = 106
    Width = 40
    Height = 13
    Caption = 'Freeze'
  end
  object FreezePanel: TPanel
    Left = 100
    Top = 122
    Width = 84
    Height = 22
    Caption = 'Off'
    Color = clGreen
    Font.Color = clYellow
  end
  object CommandPanel: TPanel
    Left = 0
    Top = 150
    Width = 192
    Height = 34
    Caption = ''
    Font.Color = clRed
    Font.Height = -13
    Font.Style = [fsBold]
  end
  object ModePanel: TPanel
    Left = 0
    Top = 188
    Width = 192
    Height = 32
    Caption = ''
    Font.Color = clBlue
    Font.Height = -13
    Font.Style = [fsBold]
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = 'File'
      object Exit1: TMenuItem
        Caption = 'Exit'
        OnClick = Exit1Click
      end
    end
    object Mouse1: TMenuItem
      Caption = 'Mouse'
      object Enable1: TMenuItem
        Caption = 'Enable'
        OnClick = Enable1Click
      end
      object Disable1: TMenuItem
        Caption = 'Disable'
        Checked = True
        OnClick = Disable1Click
      end
    end
    object Setup1: TMenuItem
      Caption = 'Setup'
      object EMGSource1: TMenuItem
        Caption = 'EMG Source'
        object Tone1: TMenuItem
          Caption = 'Tone'
          Checked = True
          OnClick = Tone1Click
        end
        object Raw1: TMenuItem
          Caption = 'Raw'
          OnClick = Raw1Click
        end
      end
      object EMGType1: TMenuItem
        Caption = 'EMG Type'
        object Facial1: TMenuItem
          Caption = 'Facial'
          Checked = True
          OnClick = Facial1Click
        end
        object Voice1: TMenuItem
          Caption = 'Voice'
          OnClick = Voice1Click
        end
        object Code1: TMenuItem
          Caption = 'Code'
          OnClick = Code1Click
        end
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object VocabularyInput1: TMenuItem
        Caption = 'Vocabulary Input'
        OnClick = VocabularyInput1Click
      end
    end
  end
end
