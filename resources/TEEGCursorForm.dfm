object EEGCursorForm: TEEGCursorForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'EEG Cursor'
  ClientHeight = 166
  ClientWidth = 193
  Color = clSilver
  FormStyle = fsStayOnTop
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
    Left = 4
    Top = 62
    Width = 56
    Height = 16
    Caption = 'Run'
    ColorOn = clRed
    ColorOff = clGray
  end
  object AbUpLED: TAbLED
    Left = 120
    Top = 8
    Width = 16
    Height = 16
    Shape = lsArrowUp
    ColorOn = clRed
    ColorOff = clBlue
  end
  object AbDownLED: TAbLED
    Left = 120
    Top = 44
    Width = 16
    Height = 16
    Shape = lsArrowDown
    ColorOn = clRed
    ColorOff = clBlue
  end
  object AbLeftLED: TAbLED
    Left = 102
    Top = 26
    Width = 16
    Height = 16
    Shape = lsArrowLeft
    ColorOn = clRed
    ColorOff = clBlue
  end
  object AbRightLED: TAbLED
    Left = 138
    Top = 26
    Width = 16
    Height = 16
    Shape = lsArrowRight
    ColorOn = clRed
    ColorOff = clBlue
  end
  object AbClickLED: TAbLED
    Left = 120
    Top = 26
    Width = 16
    Height = 16
    ColorOn = clRed
    ColorOff = clSkyBlue
  end
  object UpDnPanel: TPanel
    Left = 66
    Top = 66
    Width = 60
    Height = 20
    Caption = 'READY'
    Color = clSkyBlue
    Font.Color = clYellow
    Font.Style = [fsBold]
  end
  object LRPanel: TPanel
    Left = 130
    Top = 66
    Width = 60
    Height = 20
    Caption = 'READY'
    Color = clSkyBlue
    Font.Color = clYellow
    Font.Style = [fsBold]
  end
  object SenLabel: TLabel
    Left = 4
    Top = 88
    Width = 60
    Height = 13
    Caption = 'Sensitivity'
  end
  object Sen_Memo: TMemo
    Left = 4
    Top = 102
    Width = 38
    Height = 21
    Color = clBlack
    Font.Color = clLime
    ReadOnly = True
    Lines.Strings = (
      '1')
  end
  object Cursor_Sensitivity_UpDown: TUpDown
    Left = 42
    Top = 102
    Width = 16
    Height = 21
    Min = 1
    Max = 25
    Position = 1
    OnClick = Cursor_Sensitivity_UpDownClick
  end
  object SpeedLabel: TLabel
    Left = 66
    Top = 88
    Width = 60
    Height = 13
    Caption = 'Speed'
  end
  object Speed_Memo: TMemo
    Left = 66
    Top = 102
    Width = 38
    Height = 21
    Color = clBlack
    Font.Color = clLime
    ReadOnly = True
    Lines.Strings = (
      '1')
  end
  object CurSpeed_UpDown: TUpDown
    Left = 104
    Top = 102
    Width = 16
    Height = 21
    Min = 1
    Max = 10
    Position = 1
    OnClick = CurSpeed_UpDownClick
  end
  object UpDnBalLabel: TLabel
    Left = 4
    Top = 126
    Width = 60
    Height = 13
    Caption = 'Up/Dn Bal.'
  end
  object UpDnMemo: TMemo
    Left = 4
    Top = 140
    Width = 38
    Height = 21
    Color = clBlack
    Font.Color = clLime
    ReadOnly = True
    Lines.Strings = (
      '0')
  end
  object UpDn_Bal_UpDown: TUpDown
    Left = 42
    Top = 140
    Width = 16
    Height = 21
    Min = 1
    Max = 1000
    Position = 500
    OnClick = UpDn_Bal_UpDownClick
  end
  object LRBalLabel: TLabel
    Left = 66
    Top = 126
    Width = 60
    Height = 13
    Caption = 'L/R Bal.'
  end
  object LRMemo: TMemo
    Left = 66
    Top = 140
    Width = 38
    Height = 21
    Color = clBlack
    Font.Color = clLime
    ReadOnly = True
    Lines.Strings = (
      '0')
  end
  object LR_Bal_UpDown: TUpDown
    Left = 104
    Top = 140
    Width = 16
    Height = 21
    Min = 1
    Max = 1000
    Position = 500
    OnClick = LR_Bal_UpDownClick
  end
  object ClickTimer: TTimer
    Enabled = False
    Interval = 2000
    OnTimer = ClickTimerTimer
  end
  object UpDnTimer: TTimer
    Enabled = False
  end
  object LR_Timer: TTimer
    Enabled = False
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = 'File'
      object Close1: TMenuItem
        Caption = 'Close'
        OnClick = Close1Click
      end
    end
    object Setup1: TMenuItem
      Caption = 'Setup'
      object ClickTiming1: TMenuItem
        Caption = 'Click Timing'
        object NoClick1: TMenuItem
          Caption = 'No Click'
          Checked = True
          OnClick = NoClick1Click
        end
        object N1: TMenuItem
          Caption = '-'
        end
        object N05Seconds1: TMenuItem
          Caption = '0.5 Seconds'
          OnClick = N05Seconds1Click
        end
        object N10Seconds1: TMenuItem
          Caption = '1.0 Seconds'
          OnClick = N10Seconds1Click
        end
        object N15Seconds1: TMenuItem
          Caption = '1.5 Seconds'
          OnClick = N15Seconds1Click
        end
        object N20Seconds1: TMenuItem
          Caption = '2.0 Seconds'
          OnClick = N20Seconds1Click
        end
        object N25Seconds1: TMenuItem
          Caption = '2.5 Seconds'
          OnClick = N25Seconds1Click
        end
        object N30Seconds1: TMenuItem
          Caption = '3.0 Seconds'
          OnClick = N30Seconds1Click
        end
        object N35Seconds1: TMenuItem
          Caption = '3.5 Seconds'
          OnClick = N35Seconds1Click
        end
        object N40Seconds1: TMenuItem
          Caption = '4.0 Seconds'
          OnClick = N40Seconds1Click
        end
        object N45Seconds1: TMenuItem
          Caption = '4.5 Seconds'
          OnClick = N45Seconds1Click
        end
        object N50Seconds1: TMenuItem
          Caption = '5.0 Seconds'
          OnClick = N50Seconds1Click
        end
      end
      object MouseMove1: TMenuItem
        Caption = 'Mouse Move'
        object Proportional1: TMenuItem
          Caption = 'Continuous'
          OnClick = Proportional1Click
        end
        object Jerk1: TMenuItem
          Caption = 'Jerk'
          OnClick = Jerk1Click
        end
        object NoCursorMove1: TMenuItem
          Caption = 'No Cursor Move'
          Checked = True
          OnClick = NoCursorMove1Click
        end
      end
      object Direction1: TMenuItem
        Caption = 'Direction'
        object UpDown1: TMenuItem
          Caption = 'Up/Down'
          OnClick = UpDown1Click
        end
        object LeftRight1: TMenuItem
          Caption = 'Left/Right'
          OnClick = LeftRight1Click
        end
        object Both1: TMenuItem
          Caption = 'Both'
          Checked = True
          OnClick = Both1Click
        end
      end
      object Balance1: TMenuItem
        Caption = 'Balance'
        object Auto1: TMenuItem
          Caption = 'Auto'
          OnClick = Auto1Click
        end
        object Manual1: TMenuItem
          Caption = 'Manual'
          Checked = True
          OnClick = Manual1Click
        end
      end
    end
    object Output1: TMenuItem
      Caption = 'Output'
      object Ball1: TMenuItem
        Caption = 'Ball'
        OnClick = Ball1Click
      end
    end
  end
end
