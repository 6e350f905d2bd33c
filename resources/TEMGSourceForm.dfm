object EMGSourceForm: TEMGSourceForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'EMG Source'
  ClientHeight = 182
  ClientWidth = 170
  Color = clSilver
  Position = poDesktopCenter
  Visible = False
  OnShow = FormShow
  object InputGroup: TGroupBox
    Left = 8
    Top = 8
    Width = 154
    Height = 97
    Caption = 'Input '
    Font.Color = clBlue
    object MicRadioBtn: TRadioButton
      Left = 12
      Top = 20
      Width = 130
      Height = 17
      Caption = 'Microphone'
      OnClick = MicRadioBtnClick
    end
    object LeftRadioBtn: TRadioButton
      Left = 12
      Top = 44
      Width = 130
      Height = 17
      Caption = 'Left Channe1'
      OnClick = LeftRadioBtnClick
    end
    object RightRadioBtn: TRadioButton
      Left = 12
      Top = 68
      Width = 130
      Height = 17
      Caption = 'Right Channel'
      OnClick = RightRadioBtnClick
    end
  end
  object EMGLabel: TLabel
    Left = 8
    Top = 116
    Caption = 'Gain(dB)'
  end
  object EMGMemo: TMemo
    Left = 8
    Top = 134
    Width = 57
    Height = 25
    Alignment = taCenter
    Color = clBlack
    Font.Color = clLime
    ReadOnly = True
    WantReturns = False
    Lines.Strings = (
      '0')
  end
  object EMGGainUpDn: TUpDown
    Left = 66
    Top = 134
    Width = 17
    Height = 25
    Min = -100
    Max = 100
    Increment = 1
    Wrap = False
    OnClick = EMGGainUpDnClick
  end
end
