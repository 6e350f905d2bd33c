object VocabularyForm: TVocabularyForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Vocabulary Input'
  ClientHeight = 370
  ClientWidth = 512
  Color = clSilver
  Menu = MainMenu1
  Position = poDesktopCenter
  Visible = False
  OnShow = FormShow
  object StatusPanel: TPanel
    Left = 0
    Top = 0
    Width = 512
    Height = 28
    Caption = 'Waiting Start'
    Font.Color = clRed
    Font.Height = -13
    Font.Style = [fsBold]
  end
  object VocabImagePanel: TPanel
    Left = 0
    Top = 28
    Width = 512
    Height = 270
    BevelOuter = bvNone
    Color = clWhite
    object VocabPaintBox: TPaintBox
      Left = 0
      Top = 0
      Width = 512
      Height = 270
      OnPaint = VocabPaintBoxPaint
    end
  end
  object UserLabel: TLabel
    Left = 16
    Top = 306
    Width = 40
    Height = 13
    Caption = 'User'
  end
  object UserMemo: TMemo
    Left = 16
    Top = 324
    Width = 40
    Height = 22
    Color = clBlack
    Font.Color = clLime
    Lines.Strings = (
      '1')
    ReadOnly = True
  end
  object UserUpDn: TUpDown
    Left = 56
    Top = 324
    Width = 16
    Height = 22
    Min = 0
    Max = 2
    Position = 0
    OnClick = UserUpDnClick
  end
  object CommandLabel: TLabel
    Left = 96
    Top = 306
    Width = 80
    Height = 13
    Caption = 'Command'
  end
  object CommandMemo: TMemo
    Left = 96
    Top = 324
    Width = 90
    Height = 22
    Color = clBlack
    Font.Color = clLime
    Lines.Strings = (
      'Stop')
    ReadOnly = True
  end
  object VoiceCurSpeed_UpDown: TUpDown
    Left = 186
    Top = 324
    Width = 16
    Height = 22
    Min = 0
    Max = 6
    Position = 0
    OnClick = VoiceCurSpeed_UpDownClick
  end
  object EpochLabel: TLabel
    Left = 226
    Top = 306
    Width = 40
    Height = 13
    Caption = 'Epoch'
  end
  object EpochMemo: TMemo
    Left = 226
    Top = 324
    Width = 40
    Height = 22
    Color = clBlack
    Font.Color = clLime
    Lines.Strings = (
      '1')
    ReadOnly = True
  end
  object EpochUpDown: TUpDown
    Left = 266
    Top = 324
    Width = 16
    Height = 22
    Min = 1
    Max = 120
    Position = 1
    OnClick = EpochUpDownClick
  end
  object StartBtn: TButton
    Left = 318
    Top = 316
    Width = 80
    Height = 32
    Caption = 'Start'
    OnClick = StartBtnClick
  end
  object StopBtn: TButton
    Left = 414
    Top = 316
    Width = 80
    Height = 32
    Caption = 'Stop'
    OnClick = StopBtnClick
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = 'File'
      object CopyGraphic1: TMenuItem
        Caption = 'Copy Graphic'
        OnClick = CopyGraphic1Click
      end
      object SaveGraphics: TMenuItem
        Caption = 'Save Graphics'
        OnClick = SaveGraphicsClick
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object CopyForm1: TMenuItem
        Caption = 'Copy Form'
        OnClick = CopyForm1Click
      end
      object SaveForm1: TMenuItem
        Caption = 'SaveForm'
        OnClick = SaveForm1Click
      end
      object N2: TMenuItem
        Caption = '-'
      end
      object Exit1: TMenuItem
        Caption = 'Exit'
        OnClick = Exit1Click
      end
    end
  end
  object SaveGraphicsDialog: TSaveDialog
    DefaultExt = '.bmp'
    Filter = 'Bitmap Files|*.bmp'
  end
end
